#pragma once

// The transaction statement window, by its design name: the main menu's
// "거래명세표 발행(&F)" and the sales slip editor's F10 open it.
void RegisterStatementWindows();
