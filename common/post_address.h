#pragma once

#include <QString>
#include <functional>

class PostCodeLookup;

// The post-code lookup behind the editors' address fields.

// Shows the post-code window modally over the active window for the
// lookup's rows; the window leaves Post() empty when closed without a choice.
using PostWindowRunner = std::function<void(PostCodeLookup&)>;
// Finds the post code and address for a typed word: one match is taken at
// once, several are offered in the window, none is told. False when nothing
// was chosen; `post` and `addr` are written only on true.
bool GetPostAddr(const QString& word, QString& post, QString& addr,
                 const PostWindowRunner& showWindow);
