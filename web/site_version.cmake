# Writes the service worker with the files it caches and the site's version: a hash of
# those files, so a changed site is a changed worker and browsers fetch it anew. The
# site's files are listed in site_files.txt only (scripts/web.sh checks the site by it).
#   cmake -DSITE=<site folder> -DTEMPLATE=<sw.js.in> -P site_version.cmake
file(STRINGS ${CMAKE_CURRENT_LIST_DIR}/site_files.txt files)
set(all "")
set(SITE_FILES "\"./\"")
foreach(f ${files})
  file(SHA256 ${SITE}/${f} one)
  string(APPEND all ${one})
  if(NOT f STREQUAL "index.html")
    string(APPEND SITE_FILES ", \"${f}\"")
  endif()
endforeach()
string(SHA256 version "${all}")
string(SUBSTRING ${version} 0 16 SITE_VERSION)
configure_file(${TEMPLATE} ${SITE}/sw.js @ONLY)
