/*
 * Turns configuration codes into diameters and flow limits: DnByIndex and QmaxByCode read fixed
 * tables after forcing their indexes into range, and QmaxByDn maps a diameter in mm straight to a
 * flow limit.
 */
#include "link/line/MeterCodeTables.h"

#include <algorithm>

namespace {

// Index 11 holds 6; from 12 up DnByIndex returns 10 instead of the last entry.
constexpr int kDnTable[12] = {10, 15, 25, 40, 50, 80, 100, 150, 200, 300, 400, 6};

// Each row steps through the series 1, 1.25, 1.6, 2, 2.5, 3.2, 4, 5, 6, 8, 10
// (6, not 6.3, as the meters have it).
constexpr float kQmaxTable[11][11] = {
    {0.25f, 0.32f, 0.4f, 0.5f, 0.6f, 0.8f, 1, 1.25f, 1.6f, 2, 2.5f},
    {0.6f, 0.8f, 1, 1.25f, 1.6f, 2, 2.5f, 3.2f, 4, 5, 6},
    {1.6f, 2, 2.5f, 3.2f, 4, 5, 6, 8, 10, 12.5f, 16},
    {4, 5, 6, 8, 10, 12.5f, 16, 20, 25, 32, 40},
    {6, 8, 10, 12.5f, 16, 20, 25, 32, 40, 50, 60},
    {16, 20, 25, 32, 40, 50, 60, 80, 100, 125, 160},
    {25, 32, 40, 50, 60, 80, 100, 125, 160, 200, 250},
    {60, 80, 100, 125, 160, 200, 250, 320, 400, 500, 600},
    {100, 125, 160, 200, 250, 320, 400, 500, 600, 800, 1000},
    {250, 320, 400, 500, 600, 800, 1000, 1250, 1600, 2000, 2500},
    {400, 500, 600, 800, 1000, 1250, 1600, 2000, 2500, 3200, 4000},
};

// Keeps a code inside the 11 rows or columns, e.g. -3 becomes 0 and 15 becomes 10.
int TableIndex(int code) { return std::clamp(code, 0, 10); }

}  // namespace

int DnByIndex(int index) {
  if (index < 0) index = 0;
  return index < 12 ? kDnTable[index] : 10;
}

float QmaxByCode(int flow_code, int dn_index) {
  // Row by DN index, column by flow code: QmaxByCode(2, 3) reads row 3, column 2, which is 6.
  return kQmaxTable[TableIndex(dn_index)][TableIndex(flow_code)];
}

float QmaxByDn(int dn) {
  switch (dn) {
    case 15: return 6;
    case 25: return 16;
    case 40: return 40;
    case 50: return 60;
    case 80: return 160;
    case 100: return 250;
    case 150: return 600;
    case 200: return 1000;
    case 300: return 2500;
    case 400: return 4000;
    // Any other diameter, 10 included, gives 2.5.
    default: return 2.5f;
  }
}
