// The ranking of the ten best scores, kept in "score.dat".
#pragma once

// Reads "score.dat" into the ranking at start-up.
void loadRanking();
