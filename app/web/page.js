// The page around the program: starts it on the sample built in, on the five
// files the user picks, on a folder picked or dropped, or on the catalogue at
// ?catalogo=PATH of this same site; says when the program has ended and
// offers to start it again.
'use strict';

(function () {
  const NOMES = ['serv.txt', 'ltbds.txt', 'lstbds.txt', 'Lig_Int.txt', 'Inicio.txt'];
  const PASTA = '/catalogo';
  // The files live in the program's memory, which cannot pass 2 GB.
  const LIMITE = 256 * 1024 * 1024;
  const $ = (id) => document.getElementById(id);
  const canvas = $('canvas');

  // The catalogue in use: null for the sample built in, else its files by name.
  let catalogo = null;
  let descricao = 'exemplo';
  let modulo = null;

  function estado(texto) {
    $('estado').textContent = texto;
  }

  function arranca() {
    if (modulo && modulo.stop) modulo.stop();
    $('fim').hidden = true;
    canvas.hidden = false;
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
        if (modulo === este) terminou(codigo);
      },
      onAbort: () => {
        if (modulo === este) terminou(-1);
      },
    };
    modulo = este;
    window.quilvarModulo = este;
    estado('Catálogo: ' + descricao);
    createQuilvar(este);
    canvas.focus();
  }

  function terminou(codigo) {
    $('fim-texto').textContent = codigo === 0 ? 'O programa terminou.'
                                 : codigo > 0 ? 'O programa terminou sem poder mostrar o catálogo.'
                                              : 'O programa parou por um erro.';
    canvas.hidden = true;
    $('fim').hidden = false;
    $('recomecar').focus();
  }

  // Keeps the five catalogue files among those given, whatever their letter
  // case; of two with the same name the one least deep in the folder wins.
  async function abre(ficheiros, nome) {
    const escolhidos = new Map();
    const profundidade = new Map();
    for (const f of ficheiros) {
      const caminho = f.webkitRelativePath || f.name;
      const fundo = caminho.split('/').length;
      const chave = f.name.toLowerCase();
      if (!NOMES.some((n) => n.toLowerCase() === chave)) continue;
      if (profundidade.has(chave) && profundidade.get(chave) <= fundo) continue;
      profundidade.set(chave, fundo);
      escolhidos.set(chave, f);
    }
    let total = 0;
    for (const f of escolhidos.values()) total += f.size;
    if (total > LIMITE) {
      estado('Ficheiros grandes demais para esta página (mais de 256 MB): ' + nome);
      return;
    }
    const lidos = new Map();
    try {
      for (const f of escolhidos.values())
        lidos.set(f.name, new Uint8Array(await f.arrayBuffer()));
    } catch (e) {
      estado('Não foi possível ler os ficheiros: ' + nome);
      return;
    }
    catalogo = lidos;
    descricao = nome + ' (' + lidos.size + ' de 5 ficheiros)';
    arranca();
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
    await abre(ficheiros, nome);
  }

  // ?catalogo=PATH: the five files from that folder of this site.
  async function doSitio(caminho) {
    const base = new URL(caminho.replace(/\/*$/, '/'), location.href);
    if (base.origin !== location.origin) {
      descricao = 'exemplo (só se abrem catálogos deste sítio, não ' + caminho + ')';
      return;
    }
    const lidos = new Map();
    let total = 0;
    for (const nome of NOMES) {
      for (const variante of new Set([nome, nome.toLowerCase(), nome.toUpperCase()])) {
        const resposta = await fetch(new URL(variante, base)).catch(() => null);
        const bytes = resposta && resposta.ok && await resposta.arrayBuffer().catch(() => null);
        if (bytes) {
          lidos.set(variante, new Uint8Array(bytes));
          total += bytes.byteLength;
          break;
        }
      }
    }
    if (total > LIMITE) {
      descricao = 'exemplo (o catálogo de ' + caminho + ' passa de 256 MB)';
      return;
    }
    catalogo = lidos;
    descricao = caminho + ' (' + lidos.size + ' de 5 ficheiros)';
  }

  $('abrir-ficheiros').addEventListener('click', () => $('ficheiros').click());
  $('abrir-pasta').addEventListener('click', () => $('pasta').click());
  $('abrir-amostra').addEventListener('click', () => {
    catalogo = null;
    descricao = 'exemplo';
    arranca();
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
  $('recomecar').addEventListener('click', arranca);

  const ecran = $('ecran');
  ecran.addEventListener('dragover', (e) => {
    e.preventDefault();
    ecran.classList.add('largar');
  });
  ecran.addEventListener('dragleave', () => ecran.classList.remove('largar'));
  ecran.addEventListener('drop', (e) => {
    e.preventDefault();
    ecran.classList.remove('largar');
    largados(e.dataTransfer);
  });

  const pedido = new URLSearchParams(location.search).get('catalogo');
  if (pedido) doSitio(pedido).then(arranca);
  else arranca();
})();
