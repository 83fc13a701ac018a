// The web build's copy of stb_image_write (Debian's libstb is native code), for the screenshots.
#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb_image_write.h>
