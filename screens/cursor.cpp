#include "screens/cursor.h"

LONG Tema_Act;
LONG Bd_Pos;
LONG Bd_Last;
