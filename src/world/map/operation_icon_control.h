#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/config/enums.h"
#include "core/state/item_data.h"
#include "engine/render/texture.h"
#include "foundation/pool/go_pool.h"

namespace game {

/// The interaction point of a usable object: what it is, and whether the player is in reach of it. Its object
/// has a trigger box, and may have a child "op_icon" with a sprite. The main screen performs the operations.
/// The icon turns clear while the screen shows it over one of the main screen's controls.
///
/// Every arrival, departure and destruction raises `EventOperationIconEnter`.
class OperationIconControl final : public Component, public IGOPollCacheObject {
public:
    int id = 0;        ///< of the map object, building or pet
    int mapObjSN = 0;  ///< the map grid's entry that made the object
    OperationIconType type = OperationIconType::none;
    std::vector<int> param = std::vector<int>(4);
    bool canPickUp = false, canMove = false;
    std::string owner;
    /// Told of the player's arrival (true) and departure.
    std::function<void(Collider& player, bool arrived)> OnPlayerTriggerCallBack;
    /// For a thing that moves about by itself, as a pet: how far from the player it may stray out of its reach and stay
    /// in it, for as long as he stands where he was when it left. 0 for a thing that stays where it is put.
    float heldWithin = 0;
    /// What can be taken from a corpse or a plant; shared with its owner.
    std::shared_ptr<ItemList> opdata;

    /// How much farther his body reaches away from the camera, on the ground, where his figure is drawn over what
    /// lies a step beyond him, while he is in the reach of nothing else but a pet or a person. A wall stops it short.
    static constexpr float DrawnAhead = 0.4f;

    /// Every enabled point.
    static inline std::vector<Ref<OperationIconControl>> mInstances;
    /// The points in reach of the player, earliest arrival first. The main screen's use buttons show them in this
    /// order, so a button keeps what it offers while the player stands still.
    static inline std::vector<Ref<OperationIconControl>> enterList;

    /// The point that the player acts on: the one chosen last while it stays in reach, else the earliest; or empty.
    static Ref<OperationIconControl> FirstIcon();
    /// Chooses that entry of `enterList`, if there is one, as the point acted on; the list keeps its order.
    /// Raises nothing.
    static void setIcon(int idx);
    static void clear() {
        enterList.clear();
        chosen_ = nullptr;
    }
    static void destroyAll();

    /// Whether his body, drawn out away from the camera by `DrawnAhead`, answers him here.
    bool isDrawnInto() const { return drawnInto_; }
    /// 0 beyond the end.
    int paramAt(int index) const;
    /// The volume that notices the player: the first trigger of the object or its children, of whatever shape.
    Ref<Collider> reach() const;
    /// The picture of the point's kind, or the one its object's template names for it.
    std::shared_ptr<Texture> getIcon() const;
    void showIcon(bool v);
    /// Makes the point one of another kind, as a pet that falls becomes a body to search: its sign takes the picture
    /// of the new kind at once, and the buttons are told.
    void becomeKind(OperationIconType kind);
    /// Shows the picture of resource path `picture` for the point in place of its own, as a door shows itself open;
    /// empty gives its own back. Its sign takes it at once, and the buttons are told.
    void showPicture(const std::string& picture);
    /// The picture that tells operation button `number` (from 1) and the icons of what it is for apart.
    static std::shared_ptr<Texture> numberPicture(int number);
    /// Marks the floating icon with the number of the operation button that offers this point; 0 takes it off.
    void showNumber(int number);
    /// The counterpart of `showNumber`: 0 when none shows.
    int shownNumber() const { return number_; }
    /// Draws the floating icon faint while there is nothing to act on, as a box searched empty.
    void setDimmed(bool dimmed) { dimmed_ = dimmed; }
    bool isDimmed() const { return dimmed_; }
    /// The component only; its object stays.
    void destroy();
    /// Hides the floating icon and destroys the component after `dt` seconds.
    void disappear(float dt);

    void onNear(Collider& collider);
    void onFar(Collider& collider);

    void onRecovery() override { destroy(); }
    void enabled() override;
    void started() override;
    void physicsStep() override;
    void frame() override;
    void afterFrame() override;
    void disabled() override;
    void destroyed() override;
    void triggerEntered(Collider& other) override;
    void triggerExited(Collider& other) override;

private:
    Routine checkTrigger();
    /// Once a frame: finds the points that the player's figure is drawn against from the camera's side, beyond his
    /// body, and lets them into reach or out of it as he comes and goes.
    static void reachDrawnAhead();
    /// The nearest point, not one of those that keep to his body, whose volume his body meets drawn out `away`.
    static Ref<OperationIconControl> drawnAheadInto(const Collider& body, Vec3 away, bool byAPerson);
    void arrive(Collider& player);
    void leave(Collider& player);
    /// Lets a point held in reach go once he moves on or it strays too far from him.
    void releaseOnceApart();
    Routine disappearAfter(float seconds);
    /// Once a frame, after the camera has moved: pushes the numbered icons in reach aside on the screen, each in
    /// the order of its number, until none is drawn over another; a person's or a pet's is first moved clear of
    /// the player's head and shoulders, to the side that it stands on.
    static void spreadNumbered();
    /// Out of reach, and seen only through a mesh that fades to show the player.
    bool isSeenOnlyThroughWhatGaveWay() const;

    static inline Ref<OperationIconControl> chosen_;
    static inline int spreadFrame_ = -1;
    static inline int drawnFrame_ = -1;

    Ref<Object> IconTransform;
    Vec3 iconHome_;        ///< the icon's own place above the object, where it hangs while it has no number
    float iconAlpha_ = 1;  ///< the sprite's own, while it is clear of the controls
    int number_ = 0;
    std::string shownPicture_;  ///< in place of its own, while set
    bool dimmed_ = false;
    bool held_ = false;       ///< in reach past its volume
    bool inVolume_ = false;   ///< the player's body is in its volume
    bool drawnInto_ = false;  ///< his body, drawn out away from the camera, answers him here
    Ref<Collider> heldFor_;   ///< the player's collider that it left
    Vec3 heldAt_;             ///< where he stood then
};

/// On an object's template: the picture that its interaction point shows, above it and on the operation buttons, in
/// place of its kind's. A thing that borrows a kind's operation, as the radio that tells of itself as a signpost
/// does, keeps the look of what it is.
class OperationIconPicture final : public Component {
public:
    std::string picture;  ///< the resource path of the picture

    void fields(Fields& f) override;
};

/// Whether a collider is one of the player's.
bool isPlayer(const Collider& collider);

}  // namespace game
