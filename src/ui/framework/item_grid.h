#pragma once

#include <functional>
#include <string>

#include "core/state/item_data.h"
#include "engine/ui/ui.h"
#include "foundation/pool/go_pool.h"

namespace game {

/// How strongly a slot's background shows the stack's wear or lost freshness: 0 while it has lost less than 30%, then
/// the share lost; 1 for a kind that is spoiled or worn out by its row.
float wearShown(const ItemData& item, const ItemInfo& info);
/// The stack's picture: its row's, but for a bottle drunk from, which shows the quarters of its sips still in it
/// (`item{img}_{quarters}`), so that one not yet empty is told from a full one at a glance.
std::string iconOf(const ItemData& item, const ItemInfo& info);

/// What all slots share. A slot comes from the pool, and the component removes itself when it goes back.
class GridComponent : public Component, public IGOPollCacheObject {
public:
    int id = 0;
    ItemPtr Data;

    /// Replaces what a tap does, after the standard sound.
    void onTap(std::function<void()> action);

    void created() override;
    void onRecovery() override;

protected:
    void showFace(const std::string& icon, const std::string& title, std::string count);
    void setWear(float alpha);
};

/// A stack in a bag or a container. `id` is the panel's to use.
class ItemGridComponent : public GridComponent {
public:
    /// `isEx` adds a progress bar. Empty when the template cannot be loaded.
    static Ref<ItemGridComponent> create(Ref<Object> parent, bool isEx = false);

    virtual void setItem(ItemPtr data);
    /// A kind of item, without a count.
    void setItemInfo(const ItemInfo& info);
    /// Shows how far the item on a rack or in a barrel has come.
    void updateData();
    void setSlider(float v);

    void created() override;

private:
    Ref<Slider> m_slider;
};

/// A stack that a shop sells, with its price. `id` is its serial.
class ShopItemGridComponent final : public ItemGridComponent {
public:
    static Ref<ShopItemGridComponent> create(Ref<Object> parent);

    void setItem(ItemPtr data) override;
};

/// An entry of the build menu. `id` is the building's definition.
class BuildGridComponent final : public GridComponent {
public:
    using Callback = std::function<void(BuildGridComponent& slot)>;

    static Ref<BuildGridComponent> create(int builddef, Ref<Object> parent, Callback callback);

    void init(int def);
};

/// Marks a fixed box of a panel that holds one slot, such as an equipment position.
class ItemGridBoxSet final : public Component {
public:
    int id = 0;

    void fields(Fields& f) override { ENGINE_FIELDS(f, id); }
};

}  // namespace game
