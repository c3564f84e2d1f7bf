#pragma once
// A combo box made to take typed text the way QComboBox::setEditable makes it, without what a
// window at its start does not use: the list that drops down is made when it first drops down
// (as for a combo box that takes no typing), and the completion of typed text reads the entries
// from the first key, input or focus the box gets. Making those for every editable box of a
// large window is a good part of building it.
class QComboBox;

// The box takes typed text, its entries completing it in place, without regard to case; its
// drop-down list and its look are those setEditable(true) gives.
void makeEditable(QComboBox& box);
