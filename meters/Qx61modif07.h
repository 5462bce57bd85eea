#pragma once
// QX61Modif07: the modified firmware of version 7 (and the firmware
// versions the loader knows no other class for). It differs from
// QX61Modif06 only in its statement computation, which comes with the
// statement operations; until then it is a QX61Modif06 in every respect.

#include "meters/Qx61modif06.h"

class QX61Modif07 : public QX61Modif06 {};
