#pragma once
// RW58Normal: a liquid meter (RW5801 one pipe, RW5802 two pipes) with the
// normal firmware. It is read over the same link and memory map as the
// QX-61 normal firmware and keeps 32-byte hourly and daily records, so it is
// a QX61Normal with that class's defaults.
//
// Its own decoding of the current values and archive blocks, its statements
// and captions come with the liquid-meter statements; until then it answers
// with QX61Normal's.

#include "meters/Qx61normal.h"

class RW58Normal : public QX61Normal {};
