#pragma once
// The tables that turn the configuration block's codes into nominal
// diameters and maximum flows. The codes are stored as signed bytes; a
// negative index or code counts as 0, so no code can reach outside a table.

// Nominal diameter in mm of a DN index (byte 36 / 44 of the configuration block).
int DnByIndex(int index);

// Maximum flow in m³/h: the row is the DN index, the column the flow code,
// each cut to 10 when larger.
float QmaxByCode(int flow_code, int dn_index);

// Upper limit of the standardised flow of a QX-61/3A channel in m³/h.
float QmaxByDn(int dn);
