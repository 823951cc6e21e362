# Writes the service worker with the site's version: a hash of the files it caches, so a
# changed site is a changed worker and browsers fetch it anew.
#   cmake -DSITE=<site folder> -DTEMPLATE=<sw.js.in> -P site_version.cmake
set(all "")
foreach(f index.html torikago.js torikago.wasm manifest.webmanifest icon-180.png icon-192.png
          icon-512.png icon-maskable-512.png editor.html editor.js editor_worker.js
          torikago-editor.js torikago-editor.wasm)
  file(SHA256 ${SITE}/${f} one)
  string(APPEND all ${one})
endforeach()
string(SHA256 version "${all}")
string(SUBSTRING ${version} 0 16 SITE_VERSION)
configure_file(${TEMPLATE} ${SITE}/sw.js @ONLY)
