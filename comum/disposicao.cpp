/*
 * Fills the table of the databases screen's panes: control identifier, top-left corner, width and
 * height of each.
 */
#include "comum/disposicao.h"

const Painel PaineisBd[NUM_PAINEIS_BD] = {
    {ID_BD_RESP, 37, 95, 255, 40},   {ID_BD_MORADA, 37, 155, 255, 43}, {ID_BD_TELEF, 37, 217, 255, 14},
    {ID_BD_SERV, 37, 252, 255, 14},  {ID_BD_NORMA, 37, 285, 255, 14},  {ID_BD_TIPO, 37, 321, 255, 53},
    {ID_BD_DESC, 307, 96, 304, 185}, {ID_BD_OBS, 307, 315, 304, 106},
};
