// Recursive-subdivision generator: clears every wall, then splits the area with crossing walls.
#pragma once

#include "generators/algorithm.h"
#include "generators/region.h"

class cAlgorithmSubdivision : public cAlgorithm {
public:
    int Generate() override;

private:
    void Divide(cRegion& region);
    // Each makes one draw and opens one passage in its segment of the two crossing walls.
    static void OpenUpperGap(std::int32_t wallX, std::int32_t wallY, const cRegion& region,
                             cGrid& cells);
    static void OpenLowerGap(std::int32_t wallX, std::int32_t wallY, const cRegion& region,
                             cGrid& cells);
    static void OpenLeftGap(std::int32_t wallX, std::int32_t wallY, const cRegion& region,
                            cGrid& cells);
    static void OpenRightGap(std::int32_t wallX, std::int32_t wallY, const cRegion& region,
                             cGrid& cells);
};
