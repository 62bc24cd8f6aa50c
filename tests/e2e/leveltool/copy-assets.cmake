# Gives the level tool's runs a copy of the game's assets to write into, without the first
# level: the runs build it anew, and a fresh game opens it first.
file(REMOVE_RECURSE "${DST}")
file(COPY "${SRC}/" DESTINATION "${DST}")
file(REMOVE "${DST}/scenes/Level 1.json")
