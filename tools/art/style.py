"""The house style every picture of escape1 is drawn in: one palette, one light, one line.

The room is an old study in a western-style house at dusk: dark walnut wood, cream plaster, brass
fittings, deep green cloth, warm lamp light falling from the upper left. Flat vector shapes with a soft
two-tone shading (a lit face and a shade face), a thin dark outline, no textures.
"""

# Design area of the game, in points; pictures are rendered at SCALE times this.
DESIGN_W, DESIGN_H = 854, 480
SCALE = 2

PALETTE = {
    # wood
    "walnut": "#5b3a29", "walnut_lit": "#7a5136", "walnut_shade": "#3e2619",
    "oak": "#a87a4f", "oak_lit": "#c89a69", "oak_shade": "#80593a",
    "mahogany": "#6f3022", "mahogany_lit": "#8e4634", "mahogany_shade": "#4a1d15",
    # plaster and floor
    "plaster": "#e8dcc4", "plaster_shade": "#cdbd9f", "wainscot": "#6d4a33",
    "floor": "#4a3124", "floor_lit": "#5e3f2e", "rug": "#6b2430", "rug_trim": "#c9a45c",
    # metal
    "brass": "#c9a144", "brass_lit": "#ecd27a", "brass_shade": "#8e6e27",
    "iron": "#3d3f44", "iron_lit": "#5e6168", "steel": "#9aa3ad",
    # cloth, paper, glass
    "green_cloth": "#2f5a45", "green_cloth_lit": "#3f7559",
    "paper": "#f4ecd8", "paper_shade": "#ddd0b2", "ink": "#2b2320",
    "glass": "#9fc7d6", "glass_lit": "#d8eef5",
    # light and accents
    "lamp_glow": "#ffd98a", "night": "#1c2230", "shadow": "#000000",
    "red": "#a8322d", "blue": "#2f4f8a", "gold_text": "#e9c46a",
    # the outline of every shape
    "line": "#24170f",
}

LINE_WIDTH = 2.0        # outline width in design points
SHADOW_OPACITY = 0.25   # cast shadows, falling to the lower right (light from the upper left)
LIGHT_FROM = (-1, 1)    # upper left
FONT_FAMILY = "WenQuanYi Micro Hei"   # text inside pictures (fonts-wqy-microhei), never hand-drawn


def c(name):
    """A palette colour by name; an unknown name is an error, so the set stays one palette."""
    return PALETTE[name]


# Added for the pictures outside the room: people, sky and garden, the films' colours, the screens.
PALETTE.update({
    # people
    "skin": "#f3d2b3", "skin_shade": "#dcae8a", "cheek": "#e79a8a", "lips": "#b9615a",
    "eye_white": "#fbf7ee", "eye_dark": "#2a1d18",
    "skin_tan": "#e9bf98", "skin_tan_shade": "#c99670", "skin_pale": "#f8e4d2", "skin_pale_shade": "#e2c1a6",
    "freckle": "#c98a62",
    "hair_black": "#2a2530", "hair_black_lit": "#4a4456", "hair_brown": "#6a4127", "hair_brown_lit": "#8f5d3a",
    "hair_ash": "#c8c2b8", "hair_ash_lit": "#e6e1d8",
    "shirt_green": "#4f8a5c", "shirt_green_shade": "#386645", "shirt_navy": "#2c3e63", "shirt_navy_shade": "#1f2c48",
    "shirt_yellow": "#e3b43c", "shirt_yellow_shade": "#b88c25", "shirt_white": "#eeeae2", "shirt_white_shade": "#c9c3b7",
    "ribbon_red": "#c0403a",
    # sky and garden
    "dusk_top": "#3b3558", "dusk_mid": "#b0607a", "dusk_low": "#f0a96a",
    "dawn_top": "#8fb4d8", "dawn_low": "#f6dfb8",
    "leaf": "#4e7a45", "leaf_lit": "#6e9a5a", "leaf_shade": "#35573a", "grass": "#5d8a4a",
    "stone": "#8d8678", "stone_lit": "#aaa394", "stone_shade": "#6b655b",
    "white": "#ffffff", "black": "#000000",
    # the films and the flowers drawn on them
    "film_yellow": "#f2cf3e", "film_red": "#d9443b", "film_blue": "#3f6fc6", "film_green": "#47a35a",
    "film_white": "#f5f3ee",
    # screens and buttons
    "panel": "#2a1d17", "panel_lit": "#3b2a21",
})
