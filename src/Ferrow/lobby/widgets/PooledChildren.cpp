#include "Ferrow/lobby/widgets/PooledChildren.h"

#include "Larchway.Module.Template/pool/ObjectGenerator.h"

void ReturnChildrenToPool(Node& parent) {
  // Returning a child takes it off this parent; `Children` is a copy, so that is safe.
  for (Node* child : parent.Children()) ObjectGenerator::Instance().UnActiveObject(child);
}
