/*
 * Defines the single program-wide LinkSettings, which holds its built-in values until they are
 * loaded.
 */
#include "link/line/LinkSettings.h"

LinkSettings LinkParams;
