"""Each theme's folder, fonts, text colours and layout values.

Colours are chosen against the theme's own pictures: dark text on the light panels of Default,
Vapor and Material, light text on the dark panels of Echo and Flat. "background" is the mean colour
of the theme's level background: the desktop window's bars around the game's picture.
"""

# Every colour key the game reads, and every value key with its JSON type.
COLOR_KEYS = [
    "congratLabel", "congratLabelOutline", "congratLabelShadow", "currencyLabel", "championshipButtonLabel",
    "menuButtonLabel", "headerTopLabels", "headerScoreLabel", "headerSwapsLeftLabel",
    "headerSwapsGainedLabelPositive", "headerSwapsGainedLabelNegative", "gameOverScoreLabel",
    "gameOverHighScoreLabel", "gameOverLevelLabel", "modeCardTitle", "modeCardTitleOutline",
    "modeCardTitleShadow", "modeCardText", "scoreCardText", "achievementTitle", "achievementText", "storeLabels",
    "storeButtonText", "levelUpRewardLevel", "levelUpRewardText", "statsText", "otherText", "cardIndicator",
    "cardIndicatorSelected", "background",
]

VALUE_TYPES = {
    "fontSizeModifier": int, "buttonFontSizeModifier": int, "buttonSizeModifier": int,
    "congratulateLabelBaseSizePercentage": int, "headerPaddingWPercentage": float,
    "headerPaddingHPercentage": float, "layerMarginWPercentage": float, "layerMarginHPercentage": float,
    "layerPaddingWPercentage": float, "layerPaddingHPercentage": float, "layerMarginTopPercentage": float,
    "layerMarginBottomPercentage": float, "headerBorderPercentage": float, "congratulateLabelOutlineSize": int,
    "congratulateLabelShadowSize": int, "modeTitleOutlineSize": int, "modeTitleShadowSize": int,
    "modeCardInsets": int, "menuButtonInsets": int, "storeButtonInsets": int, "smallComboText": str,
    "mediumComboText": str, "largeComboText": str, "maxComboText": str,
}


def _colors(text, accent, **special):
    """Every key gets the theme's body text colour unless it is named in `special`."""
    out = {k: text for k in COLOR_KEYS}
    out["cardIndicatorSelected"] = accent
    out.update(special)
    return out


THEMES = [
    {
        "name": "Default", "folder": "default_theme", "style": "default",
        "fonts": {"font.ttf": "OpenSans-Bold", "button_font.ttf": "Roboto-Bold",
                  "congratulate_font.ttf": "Comfortaa-Bold"},
        "colors": _colors(
            "#1B2A49", "#1E88E5",
            background="#ACD7FB",
            congratLabel="#FFD54F", congratLabelOutline="#1A4F8B", congratLabelShadow="#0D274866",
            championshipButtonLabel="#FFFFFF", menuButtonLabel="#FFFFFF",
            headerSwapsGainedLabelPositive="#2E7D32", headerSwapsGainedLabelNegative="#C62828",
            gameOverHighScoreLabel="#E65100", modeCardTitle="#1565C0", modeCardTitleOutline="#FFFFFF",
            modeCardTitleShadow="#0D274840", achievementText="#37474F", storeButtonText="#FFFFFF",
            cardIndicator="#90A4AEAA"),
        "values": {
            "fontSizeModifier": 1, "buttonFontSizeModifier": 1, "congratulateLabelBaseSizePercentage": 100,
            "congratulateLabelOutlineSize": 4, "congratulateLabelShadowSize": 4, "storeButtonInsets": 56,
            "headerBorderPercentage": 0.03,
        },
    },
    {
        "name": "Echo", "folder": "echo", "style": "echo",
        "fonts": {"font.ttf": "DejaVuSansMono-Bold"},
        "bmfont": {"source": "DejaVuSans-Bold", "size": 96, "glow": "#2EF2FF", "fill": "#E9FEFF"},
        "colors": _colors(
            "#DFFBFF", "#2EF2FF",
            background="#0B0C22",
            congratLabel="#E9FEFF", congratLabelOutline="#2EF2FF", congratLabelShadow="#00000000",
            championshipButtonLabel="#FFE27A", headerScoreLabel="#2EF2FF",
            headerSwapsGainedLabelPositive="#3DFF8B", headerSwapsGainedLabelNegative="#FF3B5C",
            gameOverHighScoreLabel="#FF4FD8", modeCardTitle="#2EF2FF", modeCardTitleOutline="#00363C",
            modeCardTitleShadow="#2EF2FF55", achievementTitle="#FFE27A", storeButtonText="#C9FFE0",
            cardIndicator="#2EF2FF55"),
        "values": {
            "fontSizeModifier": 1, "congratulateLabelBaseSizePercentage": 110, "modeTitleOutlineSize": 2,
            "modeTitleShadowSize": 0, "storeButtonInsets": 56, "layerMarginWPercentage": 0.02,
            "smallComboText": "NICE", "mediumComboText": "BRIGHT", "largeComboText": "BRILLIANT",
            "maxComboText": "SUPERNOVA",
        },
    },
    {
        "name": "Vapor", "folder": "vapor", "style": "vapor",
        "fonts": {"font.ttf": "Comfortaa-Bold", "congratulate_font.ttf": "LiberationSans-BoldItalic"},
        "colors": _colors(
            "#4A2A7A", "#B86BFF",
            background="#F0BDD8",
            congratLabel="#FFFFFF", congratLabelOutline="#B03AC8", congratLabelShadow="#5B2F8F99",
            championshipButtonLabel="#FFFFFF", menuButtonLabel="#FFFFFF",
            headerSwapsGainedLabelPositive="#1E8A6E", headerSwapsGainedLabelNegative="#D6336C",
            gameOverHighScoreLabel="#D6336C", modeCardTitle="#8A3FD1", modeCardTitleOutline="#FFFFFF",
            modeCardTitleShadow="#5B2F8F66", storeButtonText="#FFFFFF",
            cardIndicator="#8A6FB0AA"),
        "values": {
            "fontSizeModifier": 1, "congratulateLabelOutlineSize": 5, "congratulateLabelShadowSize": 6,
            "modeTitleShadowSize": 2, "storeButtonInsets": 56, "smallComboText": "RAD",
            "mediumComboText": "TUBULAR", "largeComboText": "OUTRUN", "maxComboText": "AESTHETIC",
        },
    },
    {
        "name": "Flat", "folder": "flat", "style": "flat",
        "fonts": {"font.ttf": "Roboto-Medium", "button_font.ttf": "Roboto-Bold",
                  "congratulate_font.ttf": "Roboto-Black"},
        "colors": _colors(
            "#ECF0F1", "#1ABC9C",
            background="#2A3540",
            congratLabel="#F1C40F", congratLabelOutline="#2C3E50", congratLabelShadow="#00000000",
            championshipButtonLabel="#FFFFFF", headerSwapsGainedLabelPositive="#2ECC71",
            headerSwapsGainedLabelNegative="#E74C3C", gameOverHighScoreLabel="#F1C40F",
            modeCardTitle="#1ABC9C", modeCardTitleOutline="#2C3E50", modeCardTitleShadow="#00000000",
            cardIndicator="#7F8C8D"),
        "values": {
            "fontSizeModifier": 1, "congratulateLabelOutlineSize": 6, "congratulateLabelShadowSize": 0,
            "modeTitleOutlineSize": 0, "modeTitleShadowSize": 0, "storeButtonInsets": 56,
            "headerPaddingWPercentage": 0.03, "headerPaddingHPercentage": 0.03,
        },
    },
    {
        "name": "Material", "folder": "material", "style": "material",
        "fonts": {"font.ttf": "OpenSans-Semibold", "button_font.ttf": "Roboto-Medium",
                  "congratulate_font.ttf": "Roboto-Bold"},
        "colors": _colors(
            "#212121", "#3F51B5",
            background="#E0E2F0",
            congratLabel="#3F51B5", congratLabelOutline="#FFFFFF", congratLabelShadow="#00000055",
            championshipButtonLabel="#FFFFFF", menuButtonLabel="#FFFFFF",
            headerTopLabels="#E8EAF6", headerScoreLabel="#FFFFFF", headerSwapsLeftLabel="#FFFFFF",
            headerSwapsGainedLabelPositive="#B9F6CA", headerSwapsGainedLabelNegative="#FF8A80",
            gameOverHighScoreLabel="#E91E63", modeCardTitle="#3F51B5", modeCardTitleOutline="#FFFFFF",
            modeCardTitleShadow="#00000033", achievementText="#424242", storeButtonText="#FFFFFF",
            cardIndicator="#9E9E9EAA"),
        "values": {
            "fontSizeModifier": 1, "congratulateLabelOutlineSize": 4, "congratulateLabelShadowSize": 5,
            "storeButtonInsets": 56, "layerPaddingWPercentage": 0.02, "layerPaddingHPercentage": 0.015,
        },
    },
]


def check(theme):
    """Refuses a theme table with a key the game does not read or a value of the wrong type."""
    for k, v in theme["colors"].items():
        if k not in COLOR_KEYS or not isinstance(v, str):
            raise ValueError("%s: bad colour %s" % (theme["name"], k))
    for k, v in theme["values"].items():
        t = VALUE_TYPES.get(k)
        if t is None or type(v) is not t:
            raise ValueError("%s: bad value %s" % (theme["name"], k))
