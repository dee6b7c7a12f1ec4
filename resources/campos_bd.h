// The nine fields of a database record, each written once, in the order of
// their markers "1-" to "9-" in ltbds.txt. Every place that handles a field
// walks this table: the record itself and the reader, the release, the
// databases screen, quilvar-check's dump and width checks, the fuzzers.
//
// CAMPO_BD(member, name, what, pane, x, y, width, height, label, label_x,
//          label_y):
// - member: the record's text block (catalogue/catalogue.h);
// - name: the field's name in quilvar-check's dump;
// - what: the field as quilvar-check's messages name it;
// - pane: the read-only pane of the databases screen that shows it, with
//   its place and size, and the label above it. The name has none (0): the
//   header line shows it.
#pragma once

#include "resources/identificadores.h"

#define CAMPOS_BD(CAMPO_BD)                                                                               \
    CAMPO_BD(hGblNome, "Nome", "name", 0, 0, 0, 0, 0, "", 0, 0)                                           \
    CAMPO_BD(hGblResp, "Resp", "information provider", ID_BD_RESP, 37, 95, 255, 40,                       \
             "Respons\xE1vel pela Informa\xE7\xE3o", 24, 78)                                              \
    CAMPO_BD(hGblMorada, "Morada", "address", ID_BD_MORADA, 37, 155, 255, 43, "Morada", 24, 140)          \
    CAMPO_BD(hGblTelef, "Telef", "telephone and fax", ID_BD_TELEF, 37, 217, 255, 14, "Telefone/Fax", 24,  \
             202)                                                                                         \
    CAMPO_BD(hGblServ, "Serv", "services", ID_BD_SERV, 37, 252, 255, 14, "Servi\xE7os Quilvar", 24, 236)  \
    CAMPO_BD(hGblNorma, "Norma", "access type", ID_BD_NORMA, 37, 285, 255, 14, "Tipo de Acesso", 24, 270) \
    CAMPO_BD(hGblTipo, "Tipo", "access and cost", ID_BD_TIPO, 37, 321, 255, 53, "Acesso/Custo", 24, 304)  \
    CAMPO_BD(hGblDesc, "Desc", "description", ID_BD_DESC, 307, 96, 304, 185, "Descri\xE7\xE3o", 304, 78)  \
    CAMPO_BD(hGblObs, "Obs", "remarks", ID_BD_OBS, 307, 315, 304, 106,                                    \
             "Observa\xE7\xF5"                                                                            \
             "es",                                                                                        \
             305, 297)

// The count of the table's rows.
#define UM_CAMPO_BD(...) +1
#define NUM_CAMPOS_BD (0 CAMPOS_BD(UM_CAMPO_BD))
