#pragma once

// The inspector lives in platform/core now, where the interface kit may include it; this name
// stays for the files that still include it from here.
#include "platform/core/inspector.h"
