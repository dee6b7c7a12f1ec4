// The one header the program includes: the whole Win16-style layer.
#pragma once

#include "types.h"
#include "kernel.h"
#include "gdi.h"
#include "user.h"
