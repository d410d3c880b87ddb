#pragma once

// The two menu jumps to the maker's support pages: each asks first and then
// opens the page in the desktop's web browser.
void GoHomePage();
void GoRemoteSupport();
