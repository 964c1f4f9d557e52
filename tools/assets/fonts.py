"""Copies the game's fonts from Debian's free font packages, with their licences."""

import gzip
import os
import shutil

TRUETYPE = "/usr/share/fonts/truetype"
DOCS = "/usr/share/doc"

# Every font file we ship, by the name it has in the source package.
SOURCES = {
    "OpenSans-Bold": (TRUETYPE + "/open-sans/OpenSans-Bold.ttf", "fonts-open-sans"),
    "OpenSans-Semibold": (TRUETYPE + "/open-sans/OpenSans-Semibold.ttf", "fonts-open-sans"),
    "Roboto-Bold": (TRUETYPE + "/roboto/unhinted/RobotoTTF/Roboto-Bold.ttf", "fonts-roboto-unhinted"),
    "Roboto-Medium": (TRUETYPE + "/roboto/unhinted/RobotoTTF/Roboto-Medium.ttf", "fonts-roboto-unhinted"),
    "Roboto-Black": (TRUETYPE + "/roboto/unhinted/RobotoTTF/Roboto-Black.ttf", "fonts-roboto-unhinted"),
    "Comfortaa-Bold": (TRUETYPE + "/comfortaa/Comfortaa-Bold.ttf", "fonts-comfortaa"),
    "DejaVuSans-Bold": (TRUETYPE + "/dejavu/DejaVuSans-Bold.ttf", "fonts-dejavu-core"),
    "DejaVuSansMono-Bold": (TRUETYPE + "/dejavu/DejaVuSansMono-Bold.ttf", "fonts-dejavu-core"),
    "LiberationSans-Bold": (TRUETYPE + "/liberation2/LiberationSans-Bold.ttf", "fonts-liberation2"),
    "LiberationSans-BoldItalic": (TRUETYPE + "/liberation2/LiberationSans-BoldItalic.ttf", "fonts-liberation2"),
    "LiberationSans-Regular": (TRUETYPE + "/liberation2/LiberationSans-Regular.ttf", "fonts-liberation2"),
}


def missing_packages():
    """The packages whose font files are not on this machine, each named once."""
    return sorted({package for src, package in SOURCES.values() if not os.path.exists(src)})


def path_of(name):
    return SOURCES[name][0]


def copy_font(name, dest, used_packages):
    src, package = SOURCES[name]
    os.makedirs(os.path.dirname(dest), exist_ok=True)
    shutil.copyfile(src, dest)
    used_packages.add(package)


def write_licenses(out_dir, used_packages, font_table):
    """One copyright file per package, plus the full licence texts they point to."""
    lic_dir = os.path.join(out_dir, "fonts", "LICENSES")
    os.makedirs(lic_dir, exist_ok=True)
    for package in sorted(used_packages):
        shutil.copyfile(os.path.join(DOCS, package, "copyright"),
                        os.path.join(lic_dir, package + ".copyright.txt"))
    ofl = os.path.join(DOCS, "fonts-comfortaa", "OFL.txt.gz")
    if os.path.exists(ofl):
        with gzip.open(ofl, "rb") as f, open(os.path.join(lic_dir, "OFL-1.1.txt"), "wb") as o:
            o.write(f.read())
    shutil.copyfile("/usr/share/common-licenses/Apache-2.0", os.path.join(lic_dir, "Apache-2.0.txt"))
    lines = ["Fonts shipped with Tumbrix and where each comes from.", ""]
    for dest, name in sorted(font_table.items()):
        lines.append("%-40s %-28s (Debian package %s)" % (dest, os.path.basename(path_of(name)), SOURCES[name][1]))
    lines.append("")
    lines.append("Each package's copyright file lists the licence of its fonts; the OFL 1.1 and")
    lines.append("Apache 2.0 texts are here in full. Bitmap fonts (*.fnt) are rendered from the")
    lines.append("TrueType font named beside them and carry the same licence.")
    with open(os.path.join(lic_dir, "README.txt"), "w") as f:
        f.write("\n".join(lines) + "\n")
