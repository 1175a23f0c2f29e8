/* The text both floor programs draw: the face fontconfig picks for "sans-serif", opened with
 * FreeType, and one line of black antialiased text blended into a picture of 32-bit pixels. */
#ifndef FLOOR_TEXT_H
#define FLOOR_TEXT_H

#include <ft2build.h>
#include FT_FREETYPE_H

#include <stdint.h>

/* Opens the matched face at 13 pixels; 0 with a line on standard error when none can be. */
int FloorOpenFace(FT_Library* library, FT_Face* face);
/* Draws the floor's line into a `width` x `height` picture, its baseline at y. */
void FloorDrawText(FT_Face face, uint32_t* pixels, int width, int height, int x, int baseline);

#endif
