// The one header the program includes: the whole Win16-style layer.
#pragma once

#include "gdi.h"
#include "kernel.h"
#include "types.h"
#include "user.h"
