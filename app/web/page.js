// The page around the program: starts it on the sample built in, on the five
// files the user picks, on a folder picked or dropped, or on the catalogue at
// ?catalogo=PATH of this same site, showing the reading as it goes; only the
// user's last request is ever shown. Says when the program has ended and
// offers to start it again, and gives the keyboard a way out of it.
'use strict';

(function () {
  const PASTA = '/catalogo';
  // The catalogue picked is kept in the tab's storage, up to this size, for a reload.
  const GUARDA = 'quilvar-catalogo';
  const LIMITE_GUARDA = 3 * 1024 * 1024;
  const Carga = window.QuilvarCarga;
  const Lugar = window.QuilvarLugar;
  const Espelho = window.QuilvarEspelho;
  const $ = (id) => document.getElementById(id);
  const canvas = $('canvas');
  const fim = $('fim');

  // The catalogue in use: null for the sample built in, else its files by name.
  let catalogo = null;
  let descricao = 'exemplo';
  let faltam = [];
  let modulo = null;
  // The user's last request for a catalogue; an older one is cancelled.
  let pedido = null;
  // What "Recomeçar" (or the button in its place) does.
  let recomeco = null;

  function estado(texto) {
    $('estado').textContent = texto;
  }

  function novoPedido() {
    if (pedido) pedido.abort();
    pedido = new AbortController();
    return pedido;
  }

  function numero(n) {
    return n.toLocaleString('pt-PT');
  }

  // The reading under way: the file and its bytes, and the bar.
  function progresso(p) {
    $('carga').hidden = false;
    $('carga-texto').textContent = 'A ler ' + p.nome + ': ' + numero(p.lidos) +
                                   (p.total !== null ? ' de ' + numero(p.total) : '') + ' bytes';
    const barra = $('progresso');
    if (p.total) barra.value = Math.min(1, p.lidos / p.total);
    else barra.removeAttribute('value');
  }

  function mostraFim(texto, botao, accao) {
    canvas.hidden = true;
    Espelho.esvazia();
    $('fim-texto').textContent = texto;
    $('recomecar').textContent = botao;
    $('recomecar').hidden = !accao;
    recomeco = accao;
    fim.hidden = false;
    if (accao) $('recomecar').focus();
  }

  // Opened from a file, where nothing can be fetched, the page takes the
  // program from quilvar-embutido.js, a script that carries it in base64.
  function programaEmbutido() {
    if (location.protocol !== 'file:') return Promise.resolve(null);
    if (window.quilvarPrograma) return Promise.resolve(window.quilvarPrograma);
    return new Promise((ok, falha) => {
      const s = document.createElement('script');
      s.src = 'quilvar-embutido.js';
      s.onload = () => ok(window.quilvarPrograma);
      s.onerror = () => falha(new Error('quilvar-embutido.js em falta'));
      document.head.appendChild(s);
    });
  }

  function bytesDe(base64) {
    const texto = atob(base64);
    const bytes = new Uint8Array(texto.length);
    for (let i = 0; i < texto.length; ++i) bytes[i] = texto.charCodeAt(i);
    return bytes;
  }

  async function arranca() {
    if (modulo && modulo.stop) modulo.stop();
    modulo = null;
    if (typeof WebAssembly !== 'object') {
      mostraFim('Esta página precisa de WebAssembly, que este navegador não tem ou tem desligado.', '', null);
      return;
    }
    const ficheiros = catalogo;
    const este = {
      canvas: canvas,
      arguments: ficheiros ? [PASTA] : [],
      preRun: [function () {
        if (!ficheiros) return;
        este.FS.mkdir(PASTA);
        ficheiros.forEach((bytes, nome) => este.FS.writeFile(PASTA + '/' + nome, bytes));
      }],
      onExit: (codigo) => {
        if (modulo === este) terminou(codigo, '');
      },
      onAbort: (razao) => {
        if (modulo === este) terminou(-1, razao);
      },
      onLeave: () => $('abrir-ficheiros').focus(),
    };
    modulo = este;
    window.quilvarModulo = este;
    Lugar.segue(este);
    Espelho.segue(este);
    fim.hidden = true;
    canvas.hidden = false;
    canvas.focus();
    estado('Catálogo: ' + descricao);
    try {
      const embutido = await programaEmbutido();
      if (modulo !== este) return;
      if (embutido) este.wasmBinary = bytesDe(embutido);
      await createQuilvar(este);
    } catch (e) {
      if (modulo === este && fim.hidden) terminou(-1, e && e.message);
    }
  }

  function terminou(codigo, razao) {
    const outro = catalogo !== null;
    const amostra = () => usaAmostra(novoPedido());
    if (codigo === 0) {
      mostraFim('O programa terminou.', 'Recomeçar', arranca);
    } else if (codigo > 0) {
      // The same catalogue would fail again: the sample is offered instead.
      const falta = faltam.length ? ' Faltam: ' + faltam.join(', ') + '.' : '';
      mostraFim('O programa terminou sem poder mostrar o catálogo.' + falta,
                outro ? 'Recomeçar com o catálogo de exemplo' : 'Recomeçar', outro ? amostra : arranca);
    } else {
      const porque = modulo && !modulo.frames && razao ? ' (' + razao + ')' : '';
      mostraFim('O programa parou por um erro.' + porque,
                outro ? 'Recomeçar com o catálogo de exemplo' : 'Recomeçar', outro ? amostra : arranca);
    }
  }

  function base64(bytes) {
    let texto = '';
    for (let i = 0; i < bytes.length; i += 0x8000) texto += String.fromCharCode.apply(null, bytes.subarray(i, i + 0x8000));
    return btoa(texto);
  }

  // Keeps the catalogue picked for a reload of the page, or forgets it.
  function guarda(nome, ficheiros) {
    try {
      let total = 0;
      if (ficheiros) ficheiros.forEach((bytes) => { total += bytes.byteLength; });
      if (!ficheiros || total > LIMITE_GUARDA) {
        sessionStorage.removeItem(GUARDA);
        return;
      }
      sessionStorage.setItem(GUARDA, JSON.stringify({nome: nome, ficheiros: [...ficheiros].map(([n, b]) => [n, base64(b)])}));
    } catch (e) {
      try {
        sessionStorage.removeItem(GUARDA);
      } catch (e2) {
        // No storage for this page: a reload shows the sample.
      }
    }
  }

  function guardado() {
    try {
      const guardado = JSON.parse(sessionStorage.getItem(GUARDA));
      if (!guardado) return null;
      const ficheiros = new Map(guardado.ficheiros.map(([n, b]) => [n, bytesDe(b)]));
      return {nome: guardado.nome, lido: {ficheiros: ficheiros, faltam: Carga.faltam(ficheiros)}};
    } catch (e) {
      return null;
    }
  }

  function usa(lido, nome) {
    catalogo = lido.ficheiros;
    faltam = lido.faltam;
    descricao = nome + ' (' + lido.ficheiros.size + ' de 5 ficheiros' +
                (faltam.length ? '; faltam ' + faltam.join(', ') : '') + ')';
    arranca();
  }

  function usaAmostra(meu) {
    if (meu !== pedido) return;
    $('carga').hidden = true;
    guarda(null, null);
    catalogo = null;
    faltam = [];
    descricao = 'exemplo';
    arranca();
  }

  // Reads a catalogue for the request `meu`; only the last request made is
  // applied. A refusal while a program runs leaves it running. A catalogue
  // picked is kept for a reload; one of the address is in the address.
  async function le(meu, nome, leitura, aoRecusar, guardar) {
    estado('A abrir: ' + nome);
    if (!modulo) mostraFim('A abrir o catálogo de ' + nome + '…', '', null);
    try {
      const lido = await leitura(meu.signal);
      if (meu !== pedido) return;
      $('carga').hidden = true;
      guarda(nome, guardar ? lido.ficheiros : null);
      usa(lido, nome);
    } catch (e) {
      if (meu !== pedido) return;
      $('carga').hidden = true;
      if (meu.signal.aborted) {
        estado('Leitura cancelada: ' + nome);
        if (!modulo) mostraFim('Leitura cancelada: ' + nome, 'Tentar de novo', aoRecusar);
        return;
      }
      const razao = e instanceof Carga.Recusa ? e.message : 'não foi possível ler os ficheiros';
      estado('Não se abriu ' + nome + ': ' + razao);
      if (!modulo) mostraFim('Não se abriu o catálogo de ' + nome + ': ' + razao + '.', 'Tentar de novo', aoRecusar);
    }
  }

  function abre(ficheiros, nome) {
    const meu = novoPedido();
    le(meu, nome, (sinal) => Carga.dosFicheiros(ficheiros, sinal, progresso), null, true);
  }

  function doSitio(caminho) {
    const meu = novoPedido();
    le(meu, caminho, (sinal) => Carga.doSitio(caminho, sinal, progresso), () => doSitio(caminho), false);
  }

  // The files of a dropped folder, or the dropped files themselves.
  async function largados(transferencia) {
    const entradas = [...transferencia.items].map((i) => i.webkitGetAsEntry && i.webkitGetAsEntry()).filter(Boolean);
    const ficheiro = (entrada) => new Promise((ok, falha) => entrada.file(ok, falha));
    const ficheiros = [];
    let nome = 'ficheiros largados';
    for (const entrada of entradas) {
      if (entrada.isFile) {
        ficheiros.push(await ficheiro(entrada));
      } else if (entrada.isDirectory) {
        nome = entrada.name;
        const leitor = entrada.createReader();
        for (;;) {
          const lote = await new Promise((ok, falha) => leitor.readEntries(ok, falha));
          if (lote.length === 0) break;
          for (const e of lote) if (e.isFile) ficheiros.push(await ficheiro(e));
        }
      }
    }
    if (entradas.length === 0) ficheiros.push(...transferencia.files);
    abre(ficheiros, nome);
  }

  $('barra').hidden = false;
  $('abrir-ficheiros').addEventListener('click', () => $('ficheiros').click());
  $('abrir-pasta').addEventListener('click', () => $('pasta').click());
  $('abrir-amostra').addEventListener('click', () => usaAmostra(novoPedido()));
  $('cancelar').addEventListener('click', () => {
    if (pedido) pedido.abort();
  });
  $('ficheiros').addEventListener('change', (e) => {
    if (e.target.files.length) abre([...e.target.files], 'ficheiros escolhidos');
    e.target.value = '';
  });
  $('pasta').addEventListener('change', (e) => {
    const lista = [...e.target.files];
    if (lista.length) abre(lista, lista[0].webkitRelativePath.split('/')[0]);
    e.target.value = '';
  });
  $('recomecar').addEventListener('click', () => {
    if (recomeco) recomeco();
  });

  // Files dropped anywhere on the page, the bar as well, are opened.
  const ecran = $('ecran');
  const comFicheiros = (e) => e.dataTransfer && [...e.dataTransfer.types].includes('Files');
  document.addEventListener('dragover', (e) => {
    if (!comFicheiros(e)) return;
    e.preventDefault();
    ecran.classList.add('largar');
  });
  document.addEventListener('dragleave', (e) => {
    if (!e.relatedTarget) ecran.classList.remove('largar');
  });
  document.addEventListener('drop', (e) => {
    if (!comFicheiros(e)) return;
    e.preventDefault();
    ecran.classList.remove('largar');
    largados(e.dataTransfer);
  });

  const caminho = new URLSearchParams(location.search).get('catalogo');
  const anterior = caminho ? null : guardado();
  if (caminho) doSitio(caminho);
  else if (anterior) usa(anterior.lido, anterior.nome);
  else arranca();
})();
