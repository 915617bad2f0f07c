// Temporary: empty definitions until the delivery and furniture code lands (delete this file then).
#include "game/stock/ProductManager.h"

namespace qm {

void ProductManager::StartStock() {
}
void ProductManager::Place_Furnituree(int, ProductType, Product_Store*) {
}
void ProductManager::GeneratePurchasedEatableBox() {
}

}  // namespace qm
