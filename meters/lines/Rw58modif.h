#pragma once
// RW58Modif: a liquid meter with the modified firmware: QX61Modif's memory
// map and 64-byte records (the second half in the extension stores), with
// that class's defaults.
//
// Its own decoding, statements and texts come with the liquid-meter
// statements; until then it answers with QX61Modif's.

#include "meters/Qx61modif.h"

class RW58Modif : public QX61Modif {};
