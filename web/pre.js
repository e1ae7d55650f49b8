// Runs in the page before the program starts: mounts the data folder on IndexedDB and loads
// it, turns the page's address into the program's options, and fetches a script named there
// (same origin only), so that every example plays in the page as on the desktop. The
// scenario scene's pictures and sounds are a package of their own (story.data), which the
// page (index.html) loads only for that scene.
Module.arguments = Module.arguments || [];
Module.preRun = Module.preRun || [];

// One copy of the data folder to IndexedDB at a time; a write during a copy queues one more.
Module.diceStore = {
  syncing: false,
  pending: false,
  copies: 0,
  persist() {
    if (this.syncing) {
      this.pending = true;
      return;
    }
    this.syncing = true;
    FS.syncfs(false, (error) => {
      this.syncing = false;
      if (error) console.error('dice-table: the stored settings cannot be kept in the browser: ' + error);
      else this.copies++;
      if (this.pending) {
        this.pending = false;
        this.persist();
      }
    });
  },
  idle() { return !this.syncing && !this.pending; },
};

Module.preRun.push(() => {
  const params = new URLSearchParams(location.search);
  // The program reads its arguments once every dependency below is in.
  const args = Module.arguments;
  args.push('--data-dir', '/data');
  FS.mkdir('/data');
  FS.mkdir('/out');  // where scripts write their pictures and dumps
  FS.mount(IDBFS, {}, '/data');
  addRunDependency('dice-data');
  FS.syncfs(true, (error) => {
    if (error) console.error('dice-table: the stored settings cannot be read from the browser: ' + error);
    removeRunDependency('dice-data');
  });
  for (const name of ['seed', 'fixed-dt', 'lang', 'set', 'frames', 'camera', 'camera-permission', 'ads', 'safe-area',
                      'scene']) {
    if (params.has(name)) args.push('--' + name, params.get(name));
  }
  // The hand-motion trigger reads the browser's camera unless the address names another.
  if (!params.has('camera')) args.push('--camera', 'device');
  for (const flag of ['skip-tutorial', 'debug', 'debug-boot']) {
    if (params.has(flag)) args.push('--' + flag);
  }
  // A story and a script come from this page's own site only: an address from a link must
  // not put another site's texts and pictures in this page.
  const ownSite = (name) => {
    const value = params.get(name);
    if (!value) return null;
    const address = new URL(value, location.href);
    if (address.origin === location.origin) return address;
    console.error('dice-table: the ' + name + ' is read from this page\'s own site only; refused ' + value);
    return null;
  };
  const setting = ownSite('setting');
  if (setting) args.push('--setting', setting.href);
  const script = ownSite('script');
  if (script) {
    addRunDependency('dice-script');
    fetch(script)
      .then((response) => {
        if (!response.ok) throw new Error('HTTP ' + response.status);
        return response.text();
      })
      .then((text) => {
        FS.writeFile('/script.txt', text);
        args.push('--script', '/script.txt');
      })
      .catch((error) => console.error('dice-table: the script ' + script.href + ' cannot be read: ' + error))
      .finally(() => removeRunDependency('dice-script'));
  }
});
