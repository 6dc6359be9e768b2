// The desktop's hotspot switch (the H key, or --hotspots at launch): while it is on, every room
// scene on the stack draws its touch areas, rooms made after the key was pressed included.
#pragma once

class HotspotSwitch {
public:
    explicit HotspotSwitch(bool on) : on_(on) {}

    void toggle();
    bool isOn() const { return on_; }
    // Brings every room on the scene stack to the switch's setting; called after every frame, so a
    // room made since the last frame follows the switch too.
    void apply() const;

private:
    bool on_;
};
