// The notebook as a text page: what is written is saved as a download of Dades.txt, and
// kept in this browser's storage meanwhile so that a reload loses nothing.
(function () {
  'use strict';
  const KEY = 'quirell.Dades.txt';
  const text = document.getElementById('text');
  const estat = document.getElementById('estat');
  const store = (() => {
    try {
      return window.localStorage || null;
    } catch (e) {
      return null;
    }
  })();
  try {
    const kept = store && store.getItem(KEY);
    if (kept !== null && kept !== undefined) text.value = kept;
  } catch (e) {
    // Storage refused: the page starts from the shipped notebook.
  }
  text.addEventListener('input', () => {
    try {
      if (store) store.setItem(KEY, text.value);
    } catch (e) {
      // Full or refused: the download still saves everything.
    }
  });
  function save() {
    // The desktop notebook's line ends, so that every editor opens it alike.
    const content = text.value.replace(/\r?\n/g, '\r\n');
    const url = URL.createObjectURL(new Blob([content], { type: 'text/plain;charset=utf-8' }));
    const a = document.createElement('a');
    a.href = url;
    a.download = 'Dades.txt';
    document.body.append(a);
    a.click();
    a.remove();
    setTimeout(() => URL.revokeObjectURL(url), 60000);
    estat.textContent = window.QuirellTexts.launcher.kWebNotebookSaved;
  }
  document.getElementById('desa').addEventListener('click', save);
  document.addEventListener('keydown', (e) => {
    if ((e.ctrlKey || e.metaKey) && (e.key === 's' || e.key === 'S')) {
      e.preventDefault();
      save();
    }
  });
  text.focus();
  window.QuirellSuite.registerServiceWorker();
})();
