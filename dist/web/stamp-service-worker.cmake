# Writes SITE/service-worker.js from TEMPLATE with the build's version: a hash of every file the
# worker keeps, so a build that changes any of them installs as a new app version.
set(hashes "")
foreach(file index.html manifest.webmanifest icon-192.png icon-512.png yume-math.js yume-math.wasm yume-math.data)
  file(SHA256 ${SITE}/${file} hash)
  string(APPEND hashes ${hash})
endforeach()
string(SHA256 version "${hashes}")
string(SUBSTRING ${version} 0 16 YUME_WEB_VERSION)
configure_file(${TEMPLATE} ${SITE}/service-worker.js @ONLY)
