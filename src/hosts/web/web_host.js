// The page's half of the web host, linked into the program with --js-library. The page script
// (page.js) owns the DOM and keeps its state in Module.bittilerPage; these are the calls the
// C++ host makes into it.
mergeInto(LibraryManager.library, {
  bittiler_page_take: function(event) {
    var next = Module.bittilerPage.queue.shift();
    if (!next) return 0;
    HEAP32[event >> 2] = next.kind;
    HEAP32[(event + 4) >> 2] = next.x | 0;
    HEAP32[(event + 8) >> 2] = next.y | 0;
    HEAP32[(event + 12) >> 2] = next.button | 0;
    HEAP32[(event + 16) >> 2] = next.shift ? 1 : 0;
    HEAP32[(event + 20) >> 2] = next.control ? 1 : 0;
    stringToUTF8(next.key || '', event + 24, 32);
    stringToUTF8(next.code || '', event + 56, 32);
    return 1;
  },

  bittiler_page_pending: function() {
    return Module.bittilerPage.queue.length;
  },

  // Returns to the browser until the page has an event or the time is up; no timer without one.
  bittiler_page_wait: function(milliseconds) {
    return Asyncify.handleSleep(function(wakeUp) {
      var page = Module.bittilerPage;
      var timer = 0;
      page.wake = function() {
        page.wake = null;
        if (timer) clearTimeout(timer);
        wakeUp();
      };
      if (milliseconds >= 0) timer = setTimeout(page.wake, milliseconds);
    });
  },

  bittiler_page_mount__deps: ['$FS', '$IDBFS'],
  bittiler_page_mount: function(path) {
    return Asyncify.handleSleep(function(wakeUp) {
      var folder = UTF8ToString(path);
      FS.mkdir(folder);
      FS.mount(IDBFS, {}, folder);
      Module.bittilerPage.drive = folder;
      FS.syncfs(true, function(error) {
        if (error) Module.bittilerPage.status('Drive A: could not be read from the browser storage.');
        wakeUp();
      });
    });
  },

  bittiler_page_draw: function(x, y, width, height, rgba) {
    var pixels = new Uint8ClampedArray(HEAPU8.buffer, rgba, width * height * 4);
    Module.bittilerPage.draw(new ImageData(pixels, width, height), x, y);
  },

  bittiler_page_tone: function(hz, milliseconds) {
    Module.bittilerPage.tone(hz, milliseconds);
  },

  // Returns 1 once drive A: is in the browser's storage as it stands now, 0 if it could not be.
  bittiler_page_store__deps: ['$FS'],
  bittiler_page_store: function() {
    return Asyncify.handleSleep(function(wakeUp) {
      Module.bittilerPage.store(FS).then(function(stored) { wakeUp(stored ? 1 : 0); });
    });
  },

  bittiler_page_title: function(title) {
    document.title = UTF8ToString(title);
  },

  bittiler_page_ended: function(status) {
    Module.bittilerPage.ended(status);
  },
});
