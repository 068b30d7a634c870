#include "frontend/ranking.h"

// The ranking and its file reader come with the front end; until then the
// game starts with no ranking to read.
void loadRanking() {}
