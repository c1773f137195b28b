// Game code that opens its own database: the build must refuse it.
#include <sqlite3.h>
