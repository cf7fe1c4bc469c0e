/*
 * Passes the registration of data types on to the record types.
 */
#include "data/RegisterDataTypes.h"

#include "data/records/Records.h"

void RegisterDataTypes() {
    RegisterRecordTypes();
}
