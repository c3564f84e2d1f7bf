#pragma once
// Grids whose columns grow with the grid: the columns share its width in fixed proportions, so
// that widening the window widens every column instead of leaving an empty band on the right.
#include <vector>

class StringGrid;

// One weight per data column, from the first column after the fixed one; from now on every resize
// of the grid's viewport gives the columns its width in those proportions.
void shareGridWidth(StringGrid& grid, std::vector<int> weights);
