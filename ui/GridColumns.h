#pragma once
// Grids whose columns grow with the grid: the columns share its width in fixed proportions, so
// that widening the window widens every column instead of leaving an empty band on the right.
// And the texts of a grid's cells measured as its cell painter draws them, so that a text its
// column cuts short can be shown whole.
#include <vector>

class QModelIndex;
class StringGrid;

// One weight per data column, from the first column after the fixed one; from now on every resize
// of the grid's viewport gives the columns its width in those proportions.
void shareGridWidth(StringGrid& grid, std::vector<int> weights);

// The width the grid's cell painter asks for to show the text of a cell of its model whole.
int wholeCellWidth(const StringGrid& grid, const QModelIndex& index);

// From now on a data cell whose column shows its text cut short shows the whole text as its
// tooltip; a cell shown whole has none.
void tipCutCells(StringGrid& grid);
