// Gives the header-only enumeration classes a home for their meta-objects.
#include "qlprintertypes.h"
#include "qlshipenums.h"
#include "qlsupplytypes.h"
