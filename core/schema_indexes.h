#pragma once

#include <QString>
#include <QStringList>

#include "platform/db.h"

// The ordinary indexes of schema/main.sql (those named ix_…) reach only the
// main databases made after they were added to it. belmoor-setup --indexes
// adds the ones an older database lacks, on the SQLite file or the server
// alike. It is an administrator's step, never a workstation's start: on a
// large business an index takes a while to build and holds off the writers
// of its table meanwhile.
//
// The unique indexes are left out: an older database may hold rows they
// would refuse, and they are the schema's rules, not its speed.

// The schema's ix_ index names, in the order of main.sql.
QStringList SchemaIndexNames();

// Creates every ix_ index of the schema missing from `conn` whose table is
// there (the program makes a table added since, with its indexes, when it
// first needs it), in one transaction; `added` gets their names (empty when
// none was missing).
// False with the reason, nothing added.
bool AddSchemaIndexes(db::Connection* conn, QStringList* added, QString* error);
