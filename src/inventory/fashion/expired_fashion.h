#pragma once

namespace orvandel {
class IHaversack;
class IHostItem;
struct Ui;
}  // namespace orvandel

namespace orvandel::inventory {

/// Whether an item is fashion with something embroidered on it. It may be null.
bool IsEmbroideredFashion(IHostItem* item);

/// Offers to destroy an expired piece of fashion, and names the gems that are in it.
void ShowExpiredFashionDialog(IHaversack& hub, const Ui& ui, IHostItem* item);

}  // namespace orvandel::inventory
