#include "Kestravane.h"
#include "MeshTeamMaterialIndices.h"
