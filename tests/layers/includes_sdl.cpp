// Game code that reaches for SDL directly: the build must refuse it.
#include <SDL.h>
