// The mirror of the controls model's labels: one element per label of the desktop's window,
// placed, sized, coloured and worded as the model says, with the screen-reader names the
// engine gives (the changing ones carry their caption after a prefix, as the desktop's
// do). A plain script, so that the pages also run from file://.
'use strict';
window.QuirellLabels = function createLabels({client, accessible, px, rgb, spoken}) {
    const labelNames = ['Label1', 'Label2', 'lblPropietats', 'lblTempMax', 'lblTempMin', 'lblSLG'];
    const labelDivs = {};
    function make() {
      const a = accessible;
      const described = {
        Label1: [a.headingName, a.headingDescription],
        lblTempMax: [a.tempMaxName, a.tempMaxDescription],
        lblTempMin: [a.tempMinName, a.tempMinDescription],
        lblSLG: [null, a.stateDescription],
        Label2: [null, a.changeDescription],
        lblPropietats: [null, a.propertiesDescription],
      };
      for (const name of labelNames) {
        const div = document.createElement('div');
        div.id = name;
        div.className = 'lbl';
        div.setAttribute('role', name === 'Label1' ? 'heading' : 'note');
        if (name === 'Label1') div.setAttribute('aria-level', '1');
        const [accessibleName, description] = described[name];
        if (accessibleName) div.setAttribute('aria-label', accessibleName);
        div.setAttribute('aria-description', description);
        client.appendChild(div);
        labelDivs[name] = div;
      }
      // The explanation is said through the page's one live region, once, after its news.
    }
    const prefixes = () => ({
      lblSLG: accessible.statePrefix,
      Label2: accessible.changePrefix,
      lblPropietats: accessible.propertiesPrefix,
    });

    function syncLabel(name, l) {
      const div = labelDivs[name];
      if (div.textContent !== l.caption) div.textContent = l.caption;
      div.hidden = !l.visible;
      div.style.display = l.visible ? '' : 'none';
      div.style.left = px(l.left) + 'px';
      div.style.top = px(l.top) + 'px';
      div.classList.toggle('auto', l.autoSize);
      div.style.width = l.autoSize ? '' : px(l.width) + 'px';
      div.style.height = l.autoSize ? '' : px(l.height) + 'px';
      div.style.fontSize = l.fontSize + 'pt';
      div.style.fontWeight = l.bold ? 'bold' : 'normal';
      div.style.fontStyle = l.italic ? 'italic' : 'normal';
      div.style.color = rgb(l.fore);
      div.style.backgroundColor = rgb(l.back);
      const prefix = prefixes()[name];
      if (prefix) div.setAttribute('aria-label', prefix + spoken(l.caption));
    }

  // Every label as the model has it now.
  function sync(labels) {
    for (const name of labelNames) syncLabel(name, labels[name]);
  }
  return {make, sync};
};
