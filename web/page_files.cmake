# Writes the page's own files into a C++ source as arrays of bytes, each under the name
# the program asks for it by (src/host/web/page_files.h):
#   cmake -DOUTPUT=<page_files.cpp> -DFILES=<name=path|name=path|...> -P page_files.cmake
string(REPLACE "|" ";" FILES "${FILES}")
set(arrays "")
set(entries "")
set(i 0)
foreach(entry IN LISTS FILES)
  string(FIND "${entry}" "=" at)
  string(SUBSTRING "${entry}" 0 ${at} name)
  math(EXPR from "${at} + 1")
  string(SUBSTRING "${entry}" ${from} -1 path)
  file(READ ${path} hex HEX)
  string(LENGTH "${hex}" digits)
  math(EXPR size "${digits} / 2")
  string(REGEX REPLACE "([0-9a-f][0-9a-f])" "0x\\1," bytes "${hex}")
  # An empty file still needs an array to point at.
  string(APPEND arrays "constexpr std::uint8_t k${i}[] = {${bytes}0};\n")
  string(APPEND entries "    {\"${name}\", {k${i}, ${size}}},\n")
  math(EXPR i "${i} + 1")
endforeach()
file(WRITE ${OUTPUT}.new "// The page's own files, written by web/page_files.cmake.
#include \"host/web/page_files.h\"

namespace torikago::host {
namespace {

${arrays}
struct File {
  std::string_view name;
  std::span<const std::uint8_t> bytes;
};
constexpr File kFiles[] = {
${entries}};

}  // namespace

std::optional<std::span<const std::uint8_t>> page_file(std::string_view name) {
  for (const File& file : kFiles) {
    if (file.name == name) return file.bytes;
  }
  return std::nullopt;
}

}  // namespace torikago::host
")
execute_process(COMMAND ${CMAKE_COMMAND} -E copy_if_different ${OUTPUT}.new ${OUTPUT})
