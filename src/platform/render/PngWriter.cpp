// The one home of stb_image_write's code, which writes the window's screenshots.
#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb/stb_image_write.h>
