/*
 * Merges sets by pointing one root's parent at the other; a pair already sharing a root stays
 * unchanged.
 */
#include "generators/union_find.h"

cCell* cUnionFind::Find(cCell* cell) const {
    return cell->parent == cell ? cell : Find(cell->parent);
}

void cUnionFind::Link(cCell* rootA, cCell* rootB) const {
    rootA->parent = rootB;
}

void cUnionFind::Union(cCell* a, cCell* b) const {
    cCell* rootB = Find(b);
    cCell* rootA = Find(a);
    Link(rootA, rootB);
}
