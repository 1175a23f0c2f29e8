/*
 * Finds a font file through fontconfig, opens it with FreeType and blends one fixed line of text
 * into the caller's pixels. FloorOpenFace must succeed first, since FloorDrawText needs a face
 * with its size already set. The caller owns the library, the face and the pixels.
 */
#include "floor_text.h"

#include <fontconfig/fontconfig.h>

#include <stdio.h>
#include <string.h>

static const char kText[] = "Floor window: one line of text";

/* The face fontconfig picks for "sans-serif"; the file name is copied into `file`. */
static int MatchFont(char* file, size_t size, int* index) {
    FcPattern* pattern = FcNameParse((const FcChar8*)"sans-serif");
    FcResult result = FcResultNoMatch;
    FcPattern* match = NULL;
    FcChar8* path = NULL;
    int found = 0;
    if (pattern == NULL) {
        return 0;
    }
    /* Both substitutions must precede FcFontMatch, which expects a completed pattern. */
    FcConfigSubstitute(NULL, pattern, FcMatchPattern);
    FcDefaultSubstitute(pattern);
    match = FcFontMatch(NULL, pattern, &result);
    /* The path belongs to the match, so it is copied out before the match is destroyed. The strict
       comparison leaves room for the terminator; a longer path counts as no font. */
    if (match != NULL && FcPatternGetString(match, FC_FILE, 0, &path) == FcResultMatch &&
        strlen((const char*)path) < size) {
        strcpy(file, (const char*)path);
        if (FcPatternGetInteger(match, FC_INDEX, 0, index) != FcResultMatch) {
            *index = 0;
        }
        found = 1;
    }
    if (match != NULL) {
        FcPatternDestroy(match);
    }
    FcPatternDestroy(pattern);
    return found;
}

/* At coverage 128, 0xffc0c0c0 becomes 0xff5f5f5f: 192 * 127 / 255 is 95. */
static uint32_t Blend(uint32_t background, unsigned coverage) {
    /* Black text: each channel moves toward 0 by the glyph's coverage. */
    uint32_t out = background & 0xff000000U; /* the unused byte stays as it was */
    int shift;
    for (shift = 0; shift < 24; shift += 8) {
        const unsigned channel = (background >> shift) & 0xffU;
        out |= (uint32_t)(channel * (255U - coverage) / 255U) << shift;
    }
    return out;
}

void FloorDrawText(FT_Face face, uint32_t* pixels, int width, int height, int x, int baseline) {
    const char* c;
    for (c = kText; *c != '\0'; ++c) {
        FT_GlyphSlot glyph;
        unsigned row, col;
        if (FT_Load_Char(face, (unsigned char)*c, FT_LOAD_RENDER) != 0) {
            continue;
        }
        /* The face has one glyph slot, overwritten by the next load, so this glyph is blended
           before moving on. */
        glyph = face->glyph;
        for (row = 0; row < glyph->bitmap.rows; ++row) {
            const int y = baseline - glyph->bitmap_top + (int)row;
            for (col = 0; col < glyph->bitmap.width; ++col) {
                const int px = x + glyph->bitmap_left + (int)col;
                /* Clips pixel by pixel, so text may start or run outside the picture. */
                if (px < 0 || px >= width || y < 0 || y >= height) {
                    continue;
                }
                pixels[y * width + px] =
                    Blend(pixels[y * width + px],
                          glyph->bitmap.buffer[row * (unsigned)glyph->bitmap.pitch + col]);
            }
        }
        /* The advance is in 64ths of a pixel: 448 moves the pen 7 pixels. */
        x += (int)(glyph->advance.x >> 6);
    }
}

int FloorOpenFace(FT_Library* library, FT_Face* face) {
    char file[4096];
    int index = 0;
    if (FcInit() == FcFalse || !MatchFont(file, sizeof(file), &index)) {
        fputs("floor: fontconfig found no font\n", stderr);
        return 0;
    }
    if (FT_Init_FreeType(library) != 0 || FT_New_Face(*library, file, index, face) != 0) {
        fputs("floor: cannot open the matched font\n", stderr);
        return 0;
    }
    FT_Set_Pixel_Sizes(*face, 0, 13);
    return 1;
}
