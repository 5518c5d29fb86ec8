import { Fragment } from 'react';
import { hashOf } from '../../core/routes';
import { breadcrumb } from './breadcrumb';
import type { HudHub, HudShelfMap, HudTarget } from './hudTypes';

export interface BreadcrumbProps {
  target: HudTarget;
  shelves: HudShelfMap;
  hub: HudHub;
}

const LEAD = 'DENTRO DO TESSERACT';

export function Breadcrumb({ target, shelves, hub }: BreadcrumbProps) {
  return (
    <nav className="crumbs" aria-label="Você está em">
      <span className="crumbs-lead">{LEAD}</span>
      <span className="crumbs-sep" aria-hidden="true">
        ·
      </span>
      {breadcrumb(target, shelves, hub).map((crumb, i) => (
        <Fragment key={`${i}-${crumb.text}`}>
          {i > 0 && (
            <span className="crumbs-sep" aria-hidden="true">
              ›
            </span>
          )}
          {crumb.route !== undefined ? (
            <a href={hashOf(crumb.route)}>{crumb.text}</a>
          ) : (
            <span aria-current={crumb.current ? 'location' : undefined}>{crumb.text}</span>
          )}
        </Fragment>
      ))}
    </nav>
  );
}
