// The page's small view-model: `game_context.js` creates one with the game's values, and each value the
// developer edits is sent back to the game with `onKvClick`.
function ViewModel(options) {
  this.el = document.querySelector(options.el);
  this.data = options.data;
  this.methods = options.methods;
  this.render();
}

ViewModel.prototype.render = function () {
  var self = this;
  var filter = document.getElementById('filter');
  var draw = function () {
    var wanted = filter.value.toLowerCase();
    self.el.innerHTML = '';
    self.data.kvs.forEach(function (kv) {
      if (wanted && kv.key.toLowerCase().indexOf(wanted) < 0) return;
      var row = self.el.insertRow();
      var key = row.insertCell();
      key.className = 'key';
      key.textContent = kv.key;
      var input = document.createElement('input');
      input.value = kv.value;
      input.addEventListener('change', function () {
        kv.value = input.value;
        self.methods.onKvClick(kv);
      });
      row.insertCell().appendChild(input);
    });
  };
  filter.addEventListener('input', draw);
  draw();
};

function setStatus(text) {
  document.getElementById('status').textContent = text;
}

function sendData(data) {
  var request = new XMLHttpRequest();
  request.open('POST', '/method');
  request.setRequestHeader('Content-Type', 'application/json');
  request.onload = function () { setStatus(data.method + ' sent'); };
  request.onerror = function () { setStatus('the game does not answer'); };
  request.send(JSON.stringify(data));
}

(function () {
  var screen = document.getElementById('screen');
  var live = document.getElementById('live');
  var refresh = function () {
    if (live.checked) screen.src = '/screen.png?' + Date.now();
    else setTimeout(refresh, 1000);
  };
  screen.onload = function () { setTimeout(refresh, 1000); };
  screen.onerror = function () { setStatus('no picture'); setTimeout(refresh, 2000); };
  live.addEventListener('change', function () { if (live.checked) refresh(); });
  screen.addEventListener('click', function (event) {
    // Window pixels with the origin at the top left, as the picture shows them.
    var box = screen.getBoundingClientRect();
    var x = Math.round((event.clientX - box.left) * screen.naturalWidth / box.width);
    var y = Math.round((event.clientY - box.top) * screen.naturalHeight / box.height);
    sendData({method: 'Click', params: {x: String(x), y: String(y)}});
  });
  refresh();
})();
