/* The floor bench/measure_png.sh holds maze-dump's --png to: libpng alone writing a picture.
 * It reads INPUT (an 8-bit RGB PNG, maze-dump's own) into memory, then writes the same pixels
 * to OUTPUT with the zlib level and the filter maze-dump uses, and prints the seconds the
 * writing took (reading is not counted) and the size of the file. */
#include <png.h>
#include <stdio.h>
#include <stdlib.h>
#include <sys/time.h>

/* Wall-clock seconds, used only as a difference. */
static double Now(void) {
    struct timeval t;
    gettimeofday(&t, NULL);
    return (double)t.tv_sec + (double)t.tv_usec / 1e6;
}

/* Returns one separately allocated row per line, 3 bytes per pixel, which the caller frees along
   with the array; NULL on failure. */
static png_bytepp ReadRows(const char* path, png_uint_32* width, png_uint_32* height) {
    FILE* file = fopen(path, "rb");
    if (file == NULL) {
        return NULL;
    }
    png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, NULL, NULL, NULL);
    png_infop info = png != NULL ? png_create_info_struct(png) : NULL;
    png_bytepp rows = NULL;
    /* libpng reports errors by jumping back here, so each png_error below ends in this branch and
       returns NULL. */
    if (info == NULL || setjmp(png_jmpbuf(png)) != 0) {
        png_destroy_read_struct(&png, &info, NULL);
        fclose(file);
        return NULL;
    }
    png_init_io(png, file);
    png_read_info(png, info);
    *width = png_get_image_width(png, info);
    *height = png_get_image_height(png, info);
    /* The rows are sized for exactly 3 bytes per pixel; another colour type or depth could write
       past their ends. */
    if (png_get_color_type(png, info) != PNG_COLOR_TYPE_RGB || png_get_bit_depth(png, info) != 8) {
        png_error(png, "not an 8-bit RGB picture");
    }
    rows = calloc(*height, sizeof(png_bytep));
    for (png_uint_32 y = 0; rows != NULL && y < *height; ++y) {
        rows[y] = malloc((size_t)*width * 3);
        if (rows[y] == NULL) {
            png_error(png, "out of memory");
        }
    }
    if (rows == NULL) {
        png_error(png, "out of memory");
    }
    png_read_image(png, rows);
    png_read_end(png, NULL);
    png_destroy_read_struct(&png, &info, NULL);
    fclose(file);
    return rows;
}

/* Returns 1 only when the whole picture was written and the file closed without error. */
static int WriteRows(const char* path, png_bytepp rows, png_uint_32 width, png_uint_32 height) {
    FILE* file = fopen(path, "wb");
    if (file == NULL) {
        return 0;
    }
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, NULL, NULL, NULL);
    png_infop info = png != NULL ? png_create_info_struct(png) : NULL;
    if (info == NULL || setjmp(png_jmpbuf(png)) != 0) {
        png_destroy_write_struct(&png, &info);
        fclose(file);
        return 0;
    }
    png_init_io(png, file);
    png_set_IHDR(png, info, width, height, 8, PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE,
                 PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_set_compression_level(png, 3);
    /* The Up filter stores each byte minus the one above it: 200 below 198 becomes 2, and a row
       equal to the previous one becomes all zeros, which compress well. */
    png_set_filter(png, PNG_FILTER_TYPE_BASE, PNG_FILTER_UP);
    png_write_info(png, info);
    for (png_uint_32 y = 0; y < height; ++y) {
        png_write_row(png, rows[y]);
    }
    png_write_end(png, NULL);
    png_destroy_write_struct(&png, &info);
    /* Closing flushes the last buffered bytes, so a full disk may show up only here. */
    return fclose(file) == 0;
}

int main(int argc, char** argv) {
    if (argc != 3) {
        fprintf(stderr, "usage: png-floor INPUT.png OUTPUT.png\n");
        return 2;
    }
    png_uint_32 width = 0;
    png_uint_32 height = 0;
    png_bytepp rows = ReadRows(argv[1], &width, &height);
    if (rows == NULL) {
        fprintf(stderr, "png-floor: cannot read %s\n", argv[1]);
        return 1;
    }
    /* The clock starts after reading and stops after WriteRows has closed the file, so the time
       covers opening, compressing, writing and flushing. */
    const double start = Now();
    if (!WriteRows(argv[2], rows, width, height)) {
        fprintf(stderr, "png-floor: cannot write %s\n", argv[2]);
        return 1;
    }
    const double seconds = Now() - start;
    FILE* out = fopen(argv[2], "rb");
    /* Stays -1, and is printed so, if the finished file cannot be reopened or its end cannot be
       reached. */
    long size = -1;
    if (out != NULL && fseek(out, 0, SEEK_END) == 0) {
        size = ftell(out);
    }
    if (out != NULL) {
        fclose(out);
    }
    printf("%.3f %ld\n", seconds, size);
    for (png_uint_32 y = 0; y < height; ++y) {
        free(rows[y]);
    }
    free(rows);
    return 0;
}
