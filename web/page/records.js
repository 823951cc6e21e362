// The records: the built-in stages' file (the desktop's records file, byte for byte) and
// each pack's; exported alone as that file, or with packs' as one text of NAME DIGITS
// lines; imported back through the program, which checks and merges as a save does.
(function (page) {
  "use strict";

  const kRecordsHeading = "torikago records 1";
  const kRecordsEntry = "torikago/" + kGameFiles.records;
  function isRecordsKey(key) {
    return key === kRecordsEntry || /^torikago\/stages\/[0-9a-f]{16}\.DTA$/.test(key);
  }
  // Another tab saved records (the event comes only from other tabs): a menu shown here is
  // drawn again with them.
  window.addEventListener("storage", (e) => {
    if (page.ready && (e.key === null || isRecordsKey(e.key))) {
      Module._torikago_stored_changed();
      page.wake();
    }
  });
  function storedRecords() {
    const out = [];
    try {
      for (let i = 0; i < localStorage.length; i++) {
        const key = localStorage.key(i);
        if (isRecordsKey(key)) {
          out.push([key.slice("torikago/".length), localStorage.getItem(key)]);
        }
      }
    } catch (e) {
      // no storage: nothing to export
    }
    return out.sort();
  }
  function download(name, text) {
    const a = document.createElement("a");
    a.href = URL.createObjectURL(new Blob([text], { type: "application/octet-stream" }));
    a.download = name;
    a.click();
    setTimeout(() => URL.revokeObjectURL(a.href), 1000);
  }
  const exportButton = document.getElementById("export-records");
  if (exportButton) {
    exportButton.addEventListener("click", () => {
      const records = storedRecords();
      if (records.length === 0) return Module.page.note("No records yet to export.");
      if (records.length === 1 && records[0][0] === kGameFiles.records) {
        return download(kGameFiles.records, records[0][1]);
      }
      download("torikago-records.txt",
               [kRecordsHeading, ...records.map(([n, d]) => n + " " + d)].join("\n") + "\n");
    });
  }
  const kImportedRecords = "torikago/imported-records";
  page.takeImportedRecords = () => page.takeSessionEntry(kImportedRecords);
  const recordsFile = document.getElementById("records-file");
  const importButton = document.getElementById("import-records");
  if (importButton && recordsFile) {
    importButton.addEventListener("click", () => recordsFile.click());
    recordsFile.addEventListener("change", async () => {
      const file = recordsFile.files[0];
      if (!file) return;
      const text = await file.text();
      const lines = text.split(/\r?\n/).filter((l) => l !== "");
      const entries = /^[0-9]{20}$/.test(text) ? [kGameFiles.records + " " + text]
                    : lines[0] === kRecordsHeading ? lines.slice(1) : [];
      recordsFile.value = "";
      if (entries.length === 0) {
        return Module.page.note(`Not imported: ${file.name} is no records file of torikago ` +
                                "(twenty digits, or an export of this page).");
      }
      // The program takes them as it starts, checks each and merges it as a save does.
      try {
        sessionStorage.setItem(kImportedRecords, file.name + "\n" + entries.join("\n"));
      } catch (e) {
        return Module.page.note("This browser keeps no storage for this page: nothing to import into.");
      }
      location.reload();
    });
  }
})(Page);
