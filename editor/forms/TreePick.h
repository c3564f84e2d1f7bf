#pragma once
// The editors' trees take a node when the user selects it (mouse or arrow keys) and also when the
// user clicks the node that is selected already; a click that moved the selection counts once.
#include <functional>

class TreeView;

void onPick(TreeView& tree, std::function<void()> handler);
