// The same through SDL's own folder name: refused as well.
#include <SDL2/SDL_ttf.h>
