#pragma once

#include "core/session.h"
#include "database_fixture.h"

// The sample database (place 1, warehouse 1, the administrator "00") with
// rows added by each test.
class OrgTest : public DatabaseTest {};
