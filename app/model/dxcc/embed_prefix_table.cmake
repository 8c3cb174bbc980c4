# Writes OUTPUT, a C++ source file that defines the bytes of INPUT as
# kPrefixTableText and their number as kPrefixTableSize.
file(READ "${INPUT}" hex HEX)
string(LENGTH "${hex}" hex_length)
math(EXPR size "${hex_length} / 2")
string(REGEX REPLACE "(................................)" "\\1\n" hex "${hex}")
string(REGEX REPLACE "([0-9a-f][0-9a-f])" "'\\\\x\\1'," bytes "${hex}")
file(WRITE "${OUTPUT}.tmp"
  "// Generated from ${INPUT} by embed_prefix_table.cmake.\n"
  "#include \"dxcc/prefix_table_text.h\"\n\n"
  "const char kPrefixTableText[] = {\n${bytes}};\n"
  "const std::size_t kPrefixTableSize = ${size};\n")
file(RENAME "${OUTPUT}.tmp" "${OUTPUT}")
