// Game code that makes its own requests: the build must refuse it.
#include <curl/curl.h>
