import type { HudHub, HudShelfMap, HudTarget } from './hudTypes';

/** A small hub: two shelves in Trabalho, one in Acervo (with rooms), none in Objetivos. */
export const HUB: HudHub = {
  corridors: [
    { id: 'assistente', label: 'Assistente', where: 'à frente', keyCap: 'A' },
    { id: 'estudo', label: 'Estudo', where: 'à esquerda', keyCap: '←' },
    { id: 'trabalho', label: 'Trabalho', where: 'à direita', keyCap: '→' },
    { id: 'objetivos', label: 'Objetivos', where: 'acima', keyCap: '↑' },
    { id: 'acervo', label: 'Acervo', where: 'abaixo', keyCap: '↓' },
    { id: 'voce', label: 'Você', where: 'atrás de você', keyCap: 'V' },
  ],
  rooms: [{ id: 'paper', title: 'Leitura' }],
};

const board = { key: 'board', title: 'Quadro' };
const projects = { key: 'projects', title: 'Projetos', badge: 3 };
const papers = { key: 'papers', title: 'Papers' };

export const SHELVES: HudShelfMap = {
  assistente: [{ key: 'architect', title: 'Conversa' }],
  estudo: [{ key: 'study', title: 'Trilhas' }],
  trabalho: [board, projects],
  objetivos: [],
  acervo: [papers],
  voce: [{ key: 'memories', title: 'Sobre você' }],
};

export const AT = {
  home: { kind: 'home' } as HudTarget,
  board: { kind: 'shelf', arm: 'trabalho', index: 0, shelf: board } as HudTarget,
  projects: { kind: 'shelf', arm: 'trabalho', index: 1, shelf: projects } as HudTarget,
  papers: { kind: 'shelf', arm: 'acervo', index: 0, shelf: papers } as HudTarget,
  paperRoom: { kind: 'room', arm: 'acervo', index: 0, shelf: papers, room: 'paper' } as HudTarget,
  projectsRoom: { kind: 'room', arm: 'trabalho', index: 1, shelf: projects, room: 'paper' } as HudTarget,
};
